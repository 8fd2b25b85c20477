#pragma once

class CViewData;

// Flushes the file systems that hold the target roots of the run's active jobs, one flush
// per file system. A target root that does not exist received no file and needs none.
// False when a flush failed: files the check file would name may then not be on the disk.
bool MakeTargetsDurable(const CViewData &params);
