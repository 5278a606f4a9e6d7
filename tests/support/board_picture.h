#pragma once
// Board pictures: the one legend of every test board and of the level
// generator's layouts (tools/levelgen), read here into a level record.
//
// Rows are listed from the top (highest y) down to the bottom row (y = 0);
// cells are tokens separated by spaces, x from the left. A token is one base
// followed by any number of modifiers.
//
//   base   1..6  colour piece             ?  a start colour chosen by the board building
//          .     empty playable cell (no piece at the start; the first refill fills it)
//          Q     balloon    P  bottle     K  stone       J  jelly      S  soup
//          G     grass bag  D  duck       Tn time bomb of colour n
//          R C A X F   row / column / area / colour / fly special; a digit after it
//                      gives its colour in the record (1 when left out)
//          W     carton     Vn colour carton of colour n
//          L     cloth (in a level scene it covers this cell and the ones right and below)
//          Mn    lamp taking n hits     En  cake of n pieces (2 x 2 like the cloth)
//          B     bread machine          Yn  toy box taking n hits (it holds a duck)
//          Un    flowerpot of level n   H   grass clump (a stone of type 2)
//                (n may be left out: 1 for the lamp and toy box, 8 for the cake, 2 for the pot)
//          _     hole: no cell, pieces fall through it
//          v     spawner: no cell, the playable cell below it gets new pieces
//          =     shelf: no cell, nothing falls past it (the cells below fill by slides)
//   mods   *  ice         ~  rubber        o  bubble on the piece
//          @  bubble cover    #  cage      +  grass wanted
//          >n teleport entrance of channel n    <n teleport exit of channel n
//          %  sand floor      $  oil           ^  duck exit
//          !  falling (MatchBoard only: the piece is still on its way)
//
// Piece modifiers (* ~ o !) need a piece or a start colour in the cell.
// Malformed pictures throw std::invalid_argument naming the token.
#include <string>
#include <vector>

#include "game/match3/map_data.h"

struct PictureCell {
    int x = 0;
    int y = 0;
};

struct BoardPicture {
    MapData map;                       // the level record: the pieces, objects and board codes drawn
    std::vector<PictureCell> falling;  // cells marked `!`, which a level file cannot say
};

// Reads a picture into a level record of 20 moves and one goal (99 of colour 1),
// refilled by `creators` (every colour at weight 10 when empty), with the plain
// ground lattice of its size.
BoardPicture ReadBoardPicture(const std::vector<std::string>& rows, std::vector<Creator> creators = {});

// The picture's tokens, rows from the top; throws on a ragged picture or one over 11 x 11.
std::vector<std::vector<std::string>> BoardPictureTokens(const std::vector<std::string>& rows);
