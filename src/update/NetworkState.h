#pragma once

// Whether the system reports a network connection, so that looking for an update makes sense.
// True when no network backend can tell.
bool NetworkReported();
