#pragma once
// Names of parameterised test cases, made from the case's own fields.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

// The case's `what` text, each character that is neither a letter nor a digit made '_'.
struct NameFromWhat {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name = info.param.what;
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
  }
};

// "Level" and the case's `level` number.
struct NameFromLevel {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return "Level" + std::to_string(info.param.level);
  }
};

}  // namespace testing_support
