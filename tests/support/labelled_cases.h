#pragma once

#include <ostream>

namespace dt::test {

// Table cases print as their label in test output. The cases live in each
// test file's unnamed namespace, which this one joins so that lookup finds it.
namespace {
template <class Case>
requires requires(const Case& c) { c.label; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }
} // namespace

} // namespace dt::test
