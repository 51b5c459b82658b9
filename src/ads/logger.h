#pragma once

#include <string>
#include <string_view>

namespace altar {

class Log;

// A value in an ad log line, as its text: texts as they are, numbers in their shortest form,
// true and false.
struct LogValue {
    std::string text;
    LogValue(std::string_view v) : text(v) {}                 // NOLINT: any text reads as a value
    LogValue(const std::string& v) : text(v) {}               // NOLINT
    LogValue(const char* v) : text(v == nullptr ? "" : v) {}  // NOLINT
    LogValue(double v);                                       // NOLINT
    LogValue(float v) : LogValue(static_cast<double>(v)) {}   // NOLINT
    LogValue(int v) : text(std::to_string(v)) {}              // NOLINT
    LogValue(bool v) : text(v ? "true" : "false") {}          // NOLINT
};

// The ad manager's and the adapters' one format of debug lines. Each line starts with the
// object's run-time class name, a full stop and the event name ("AdapterAdMob.OnInitialized").
class Logger {
  public:
    virtual ~Logger() = default;

    // "AdManager.Initialize"
    void Event(std::string_view eventName) const;
    // "AdManager.ShowBanner: Provider=AdMob"
    void Event(std::string_view eventName, std::string_view paramName,
               const LogValue& paramValue) const;
    // "AdapterAdMob.OnRewardedAdUserEarnedReward: Reward=coins, Amount=10"
    void Event(std::string_view eventName, std::string_view paramName1, const LogValue& paramValue1,
               std::string_view paramName2, const LogValue& paramValue2) const;

    // The class name the lines start with.
    std::string LoggerClassName() const;

  protected:
    virtual Log& EventLog() const = 0;
};

}  // namespace altar
