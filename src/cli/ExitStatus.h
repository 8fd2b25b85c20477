#pragma once

namespace cli {

// The exit statuses of zelvaron-cli.
enum ExitStatus : int {
    ExitSuccess = 0,       // done; a run ended without error lines
    ExitRunHadErrors = 1,  // the run ended, with error lines
    ExitCannotStart = 2,   // wrong arguments or input, or the run could not start
    ExitProjectFailed = 3, // the project file could not be read or written
    ExitStoppedBySignal = 4, // SIGINT, SIGTERM or SIGHUP cancelled the run, which ended like a cancelled one
    ExitShutdownRefused = 5, // the run ended without error lines, but the system refused the shutdown
                             // (or, for cancel-shutdown, its cancelling)
    // A second such signal ends the program at once with 128 + the signal number.
};

} // namespace cli
