/*
 * Builds one log line per problem and counts it; with an empty place the line is just "file:
 * message".
 */
#include "platform/content/content_report.h"

#include "platform/log/log.h"

namespace altar {

void ContentReport::error(std::string_view file, std::string_view where, std::string_view message) {
    std::string line(file);
    line += ": ";
    if (!where.empty()) {
        line += where;
        line += ": ";
    }
    line += message;
    ++errors_;
    log_.error(line);
}

}  // namespace altar
