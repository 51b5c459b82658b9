/*
 * Builds the ads layer's log lines as plain text and hands them to the log that the derived class
 * supplies through EventLog. The three Event forms differ just in carrying no, one or two name and
 * value pairs.
 */
#include "ads/logger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/log/log.h"
#include "platform/text/number_format.h"

namespace altar {

LogValue::LogValue(double v) : text(formatShortest(v)) {}

std::string Logger::LoggerClassName() const {
    // Logger has virtual methods, so typeid gives the object's most derived class here, not
    // Logger.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Namespaces are not part of the design's class names.
    const auto colon = name.rfind("::");
    // "altar::AdapterAdMob" has its last "::" at index 5, so the text from index 7 remains:
    // "AdapterAdMob".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Logger::Event(std::string_view eventName) const {
    EventLog().info(LoggerClassName() + "." + std::string(eventName));
}

void Logger::Event(std::string_view eventName, std::string_view paramName,
                   const LogValue& paramValue) const {
    EventLog().info(LoggerClassName() + "." + std::string(eventName) + ": " +
                    std::string(paramName) + "=" + paramValue.text);
}

void Logger::Event(std::string_view eventName, std::string_view paramName1,
                   const LogValue& paramValue1, std::string_view paramName2,
                   const LogValue& paramValue2) const {
    EventLog().info(LoggerClassName() + "." + std::string(eventName) + ": " +
                    std::string(paramName1) + "=" + paramValue1.text + ", " +
                    std::string(paramName2) + "=" + paramValue2.text);
}

}  // namespace altar
