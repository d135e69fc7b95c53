#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessaly {

class HttpFetcher;

// check-update [--server URL] [--public-key KEY] [--save DIR] (`args` starts with the command): the
// editor's update check without the window. Status texts go to `err`; a newer version prints
// "VERSION FILENAME", and with --save the path of the saved file, signed with KEY (the program's
// own key without it), on `out`. Without a fetcher, Qt Network is used.
int RunCheckUpdate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   HttpFetcher* fetcher = nullptr);

} // namespace tessaly
