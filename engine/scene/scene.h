#pragma once
// A loaded scene: a named set of root nodes. The scene manager keeps the
// active scene and one extra scene of nodes kept across loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    size_t RootCount() const { return roots_.size(); }
    Node* Root(size_t i) const;
    // The first root with this name (active or not, not pending destruction).
    Node* FindRoot(std::string_view name) const;

private:
    friend class Node;
    friend class SceneManager;
    friend void DontDestroyOnLoad(Node*);
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace eng
