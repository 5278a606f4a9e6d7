#pragma once
// A resource loaded in the background: the frame loop advances it through
// `Resources::Pump()`, and a loading screen reads its progress.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class Resources;

class ResourceRequestBase {
public:
    virtual ~ResourceRequestBase() = default;
    ResourceRequestBase(const ResourceRequestBase&) = delete;
    ResourceRequestBase& operator=(const ResourceRequestBase&) = delete;

    const std::string& Path() const { return path_; }
    // 0 when asked for, 0.5 once the file is read, 1 when done.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }

protected:
    explicit ResourceRequestBase(std::string path) : path_(std::move(path)) {}

private:
    friend class Resources;
    // One step of work; called by `Resources::Pump()` until done.
    virtual void Step(Resources& resources) = 0;

protected:
    std::string path_;
    float progress_ = 0.0f;
    bool done_ = false;
};

template <class T>
class ResourceRequest final : public ResourceRequestBase {
public:
    explicit ResourceRequest(std::string path) : ResourceRequestBase(std::move(path)) {}

    // The asset once done; null before that, and when the resource is
    // missing or broken (the loader has logged why).
    std::shared_ptr<const T> Result() const { return result_; }

private:
    void Step(Resources& resources) override;

    bool read_ = false;
    std::filesystem::path file_;
    std::string bytes_;
    std::shared_ptr<const T> result_;
};

}  // namespace eng
