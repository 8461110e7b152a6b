#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace dt::test {

// Runs its test in a time zone of its choice and puts the old one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

} // namespace dt::test
