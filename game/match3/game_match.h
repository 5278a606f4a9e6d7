#pragma once
// The match rules of a level: which pieces count as the same, when a run or a
// 2 x 2 square matches, which cells a match marks for clearing, which cell
// becomes the build cell and with which create code, how the matched pieces
// are drawn into the build cell and how the special forms there. It also
// accepts swaps that move a special and marks the obstacles and covers next
// to a match for a hit.
//
// A helper of the level controller with no state of its own: it reads and
// writes the controller's grids and the pieces' fields. Cells are (r, c):
// r is x (0 to Row_InMap - 1, from the left), c is y (0 to Col_InMap - 1,
// from the bottom row). Operations with a `flag` only test when it is false
// and write statuses and grass when it is true.
class BaseBox;
class GameControl;

class GameMatch {
public:
    explicit GameMatch(GameControl* control);

    GameControl* gameControl = nullptr;

    // Whether (r, c) holds a piece that counts as the same as one of `type`
    // (0 to 7) and `kind` (0 or 1): not falling, no rubber, no bubble cover.
    bool CheckSame(int r, int c, int type, int kind) const;

    // Length of the run through (r, c) along x / y, the cell included; 0 when
    // the cell holds no piece of type 0 to 7. Marking also marks the run and
    // spreads grass over it.
    int MatchX(int r, int c, bool flag);
    int MatchY(int r, int c, bool flag);
    void GrassX(int r, int c);
    void GrassY(int r, int c);

    // Whether (r, c) is a corner of a 2 x 2 square of same pieces; marking
    // marks the first such square and spreads grass.
    bool MatchSquare(int r, int c, bool flag);

    // The match test at a swapped cell; marking writes the create code into it.
    bool MatchItem(int r, int c, bool flag);

    // The match test of the whole board after a refill. Testing: true at the
    // first match. Marking: marks every match with its build cell; false.
    bool MatchAll(bool flag);
    bool MatchAuto(int r, int c, bool flag);
    void BuildEff(int r, int c, int eff);
    // Whether the run / square through (r, c) already has a build cell.
    bool MatchAutoX(int r, int c);
    bool MatchAutoY(int r, int c);
    bool MatchAutoSquare(int r, int c);

    // The clear pass draws the matched pieces into the build cell (r, c).
    // The results of ContractX / ContractY are always false.
    bool ContractX(int r, int c);
    bool ContractY(int r, int c);
    void ContractS(int r, int c);
    // Draws the piece at (r, c), of colour `type`, into the build cell (toR, toC).
    void ContractItem(int r, int c, int type, int toR, int toC);

    // Forms the special of create code `type` on the piece at (r, c).
    void MakeCombine(int r, int c, int type);

    // Whether swapping box1 and box2 moves a special that may go off;
    // marking marks the special's cell for clearing.
    bool MatchSpical(BaseBox* box1, BaseBox* box2, bool flag);

    // Hit marks on the obstacles, covers and non-colour pieces next to matches.
    void MatchObstacle();
    void MatchObstacle(int r, int c);
    void MatchObstacle2(int r, int c, int type);

    // Inside the board and status 1 / status above 2.
    bool CheckAvail(int r, int c) const;
    bool CheckPrepareClear(int r, int c) const;

private:
    BaseBox* BoxAt(int r, int c) const;
    bool HasCover(int r, int c) const;
    bool HasCage(int r, int c) const;

    int MatchLine(int r, int c, int dx, int dy, bool flag);
    void GrassLine(int r, int c, int dx, int dy);
    bool MatchAutoLine(int r, int c, int dx, int dy);
    void ContractLine(int r, int c, int dx, int dy);
    // Marks the build piece at (r, c) as forming; returns it, or null.
    BaseBox* BeginContract(int r, int c);
};
