#pragma once
// The runner's values for tools and tests: the scores its labels show, the hearts lost,
// the play flags and the scroll speed; null while no run is loaded.
void RegisterRunnerInspection();
