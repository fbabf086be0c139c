#pragma once

#include <functional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace qb::test {

// Runs `body(copy, start)` in `count` forked processes, as copies of the program would run.
// Each calls start() when it is ready; all go on together once every copy is ready. Returns each
// copy's exit code, or -1 for one that did not exit.
inline std::vector<int>
runCopiesAtOnce(int count, const std::function<int(int, const std::function<void()>&)>& body)
{
    int ready[2], go[2];
    if (pipe(ready) != 0 || pipe(go) != 0)
        return std::vector<int>(static_cast<size_t>(count), -1);
    std::vector<pid_t> children;
    for (int c = 0; c < count; ++c) {
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            close(go[1]);
            bool started = false;
            const std::function<void()> start = [&] {
                char b = 'r';
                started = true;
                if (write(ready[1], &b, 1) != 1 || read(go[0], &b, 1) != 1)
                    _exit(100);
            };
            const int code = body(c, start);
            // A copy that failed before it was ready must not keep the others waiting.
            char b = 'x';
            if (!started && write(ready[1], &b, 1) != 1)
                _exit(101);
            _exit(code);
        }
        children.push_back(child);
    }
    close(ready[1]);
    close(go[0]);
    char b = 0;
    for (pid_t child : children)
        if (child > 0 && read(ready[0], &b, 1) != 1)
            break;
    close(ready[0]);
    const std::vector<char> all(children.size(), 'g');
    if (write(go[1], all.data(), all.size()) != static_cast<ssize_t>(all.size()))
        b = 0;
    close(go[1]);
    std::vector<int> codes;
    for (pid_t child : children) {
        int status = 0;
        codes.push_back(child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
                            ? WEXITSTATUS(status)
                            : -1);
    }
    return codes;
}

} // namespace qb::test
