#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <type_traits>

namespace dt::test {

// What `read` refused its input with: the message of the `Error` it threw.
// A read that takes the input fails the test and gives "".
template <class Error, class Read>
std::string refusal(Read&& read)
{
    try {
        read();
    } catch (const Error& e) {
        if constexpr (std::is_base_of_v<std::exception, Error>)
            return e.what();
        else
            return e.message;
    }
    ADD_FAILURE() << "accepted";
    return {};
}

} // namespace dt::test
