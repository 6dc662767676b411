#pragma once

namespace varnu {

// Builds the application, keeps it to one instance and runs the main loop.
// Returns the process's exit status.
int run_application(int argc, char** argv);

}  // namespace varnu
