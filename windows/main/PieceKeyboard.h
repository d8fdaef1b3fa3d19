// The pieces' keys: each key pressed on the pieces' strip turned into a move, shown, heard and spoken.
#pragma once

namespace velnor {

class TPieceKeys;
class TSoundCues;
class TStripPanel;

// Left and Right move the selection (or the piece held), Space and Enter pick up or put
// down, Escape puts back, 1 to 6 select a place (TPieceKeys decides each move). After each
// key the strip marks the selection, a piece moved sounds its cue from its new place, and
// a screen reader, when one is listening, is told the move (TMoveReport).
class TPieceKeyboard {
 public:
  TPieceKeyboard(TPieceKeys& keys, TStripPanel& pieces, TSoundCues& cues) : keys_(keys), pieces_(pieces), cues_(cues) {}

  // The keys start from the leftmost piece, which the strip selects (marked when the game is
  // played by keys), and the pieces take the focus.
  void Begin(bool marked);
  // A key (Qt::Key) pressed while the pieces' strip has the focus.
  void Press(int key);

 private:
  TPieceKeys& keys_;
  TStripPanel& pieces_;
  TSoundCues& cues_;
};

}  // namespace velnor
