#pragma once

namespace identity::test {

// From this call on, every fcntl(F_SETFL) of this process fails with `error`, by a system call
// filter that no later call can lift: for a child process only. False where such filters are not
// to be had (an emulator of another processor, say).
bool FailSettingFileStatusFlags(int error);

}  // namespace identity::test
