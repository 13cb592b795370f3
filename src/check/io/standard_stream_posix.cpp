/*
 * Pushes a whole string through a POSIX descriptor, calling write again from where the last call
 * stopped, since one call may take only part of it.
 */
#include "check/io/standard_stream.h"

#include <unistd.h>

#include <cerrno>

#include "check/io/system_reason.h"
#include "check/text/language.h"

namespace kardo_check {

namespace {

int DescriptorOf(StandardStream stream) { return stream == StandardStream::kOutput ? STDOUT_FILENO : STDERR_FILENO; }

}  // namespace

bool IsTerminal(StandardStream stream) { return isatty(DescriptorOf(stream)) == 1; }

bool WriteWhole(StandardStream stream, bool, std::string_view utf8, std::string& reason) {
    std::size_t done = 0;
    while (done < utf8.size()) {
        const ssize_t written = write(DescriptorOf(stream), utf8.data() + done, utf8.size() - done);
        if (written < 0 && errno == EINTR) continue;
        // Zero is no system error, so errno would hold an unrelated reason; giving up also ends a
        // loop that makes no progress.
        if (written <= 0) {
            reason = written < 0 ? LastSystemReason() : std::string(Say({"nothing written", "何も書けませんでした"}));
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace kardo_check
