#pragma once

// Control numbers of the run window whose captions come from the control table.
inline constexpr int kControlSummaryBox = 1024;
inline constexpr int kControlErrorLabel = 1029;
inline constexpr int kControlMessageBox = 1033;
inline constexpr int kControlEndTimeLabel = 1138;
