#pragma once

#include <string>
#include <string_view>

namespace altar {

class Log;

// Where problems with content files go: each problem is one error line in the log,
//     content/scenes/Level1.json: Canvas/Timer: Image.fillAmount: expected a number
// naming the file, the object path (for scenes and templates) and the field, and is counted
// so the content check can tell how many it found.
class ContentReport {
  public:
    explicit ContentReport(Log& log) : log_(log) {}

    // "file: where: message"; an empty `where` is left out.
    void error(std::string_view file, std::string_view where, std::string_view message);
    int errors() const { return errors_; }
    Log& log() const { return log_; }

  private:
    Log& log_;
    int errors_ = 0;
};

}  // namespace altar
