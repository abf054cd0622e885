#pragma once
// What tools can read of the slicing puzzle: CURRENT_LEVEL, LEVEL_ACCURACY, and while a
// level runs currentPizza, cuts and accuracy (null otherwise) in the automation `state`;
// and the command `slice_strokes`, the current pizza's four designed strokes in screen
// pixels, so a level can be played from outside with `drag`.
void RegisterSliceInspection();
