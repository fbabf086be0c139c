#pragma once

namespace qb {

class Window;

// Shows a job's window in the frame (on its own without one, as in tests), deleted on close.
void openInFrame(Window* window);

} // namespace qb
