#pragma once
// The patcher's values that tools and tests read through the inspector: whether the
// start-up patch has ended or stopped for good, whether the patch data is complete, and
// how many downloadable files the content list gave.
namespace Lumora::Util::Patcher {

void RegisterPatcherInspection();

}  // namespace Lumora::Util::Patcher
