#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessaly {

// tessaly-cli diff [--mode 0|1|2] A.db B.db: for every row whose record differs, the row as A holds
// it after "-" and as B holds it after "+", each a tab-separated line as `show` prints rows. When
// a part that differs prints the same on both sides (bytes the grid does not show, type codes that
// share a name), a third line after "!" says what differs: "007\t!\tcode bytes 8-11". Exit
// status as diff(1) gives it: 0 the same, 1 different, 2 trouble (bad usage, a file that cannot be
// loaded). `args` starts with "diff".
int RunDiff(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tessaly
