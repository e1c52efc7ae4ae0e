/*
 * Runs an external program by absolute path with posix_spawn, with standard input from /dev/null
 * and standard output and error each sent into its own pipe, then reads both pipes to end of file
 * before reaping the child with waitpid. The order matters: the parent closes its copies of the
 * write ends right after spawning, so that reading can see end of file, and it drains before
 * waiting, so that a child blocked on a full pipe can still finish. Pipe and SpawnActions release
 * their descriptors and spawn actions on every return path.
 */
#include "support/Command.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

// The child inherits this process's environment unchanged.
extern char** environ;

namespace imagereaders {

namespace {

// Both ends close on exec, so that no child keeps another child's pipe open.
struct Pipe {
    // -1 marks a closed end; CloseEnd resets to -1 so the destructor never closes a descriptor
    // twice.
    int read = -1, write = -1;
    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe2");
        read = ends[0];
        write = ends[1];
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void CloseRead() { CloseEnd(read); }
    void CloseWrite() { CloseEnd(write); }

private:
    static void CloseEnd(int& fd) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
};

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

// Reads both pipes until the child has closed them, whichever it fills first.
void DrainPipes(Pipe& out, Pipe& err, CommandResult& result) {
    std::array<pollfd, 2> fds{{{out.read, POLLIN, 0}, {err.read, POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&result.output, &result.errors};
    std::array<char, 65536> buffer;
    // Counts pipes not yet at end of file; the loop ends when both are.
    int open = 2;
    while (open > 0) {
        // A timeout of -1 waits without limit; an interrupted poll is retried, any other poll
        // error stops reading with whatever has arrived.
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // A hang-up without data still sets revents; the read then returns 0 and retires that
            // pipe.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t n = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1; // poll skips negative descriptors
                --open;
            }
        }
    }
}

int WaitForExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // Only a normal exit gives its status; death by a signal reports -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

CommandResult RunCommand(const std::vector<std::string>& argv) {
    CommandResult result;
    if (argv.empty()) {
        result.errors = "no program given";
        return result;
    }
    std::vector<char*> args;
    // posix_spawn takes non-const char pointers; the strings stay alive in argv for the whole
    // call.
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    Pipe out;
    Pipe err;
    SpawnActions spawn;
    // These actions run in the child in order; dup2 leaves the new descriptors 1 and 2 open across
    // exec while the close-on-exec pipe originals close.
    posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&spawn.actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&spawn.actions, err.write, STDERR_FILENO);

    pid_t pid = 0;
    // posix_spawn, not posix_spawnp, so argv[0] is used as given with no PATH search; it returns
    // the error number instead of setting errno.
    const int failed = posix_spawn(&pid, args[0], &spawn.actions, nullptr, args.data(), environ);
    // The parent must drop its write ends, on success or failure, or the child's pipes would never
    // reach end of file for DrainPipes.
    out.CloseWrite();
    err.CloseWrite();
    if (failed != 0) {
        result.errors = "cannot start " + argv[0] + ": " + std::strerror(failed);
        return result;
    }
    DrainPipes(out, err, result);
    result.exitCode = WaitForExit(pid);
    return result;
}

} // namespace imagereaders
