#pragma once
// Starts what the parents' controls need in every run: an erase of the child's data that a
// kill interrupted is finished before anything reads the data, and the play-time limit
// counts from the first frame.
void RegisterParentsControls();
