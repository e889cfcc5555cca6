#pragma once
// Every test fails when an error or critical line reaches the engine log that
// it did not declare (the guard in ExpectErrorLog.cpp watches each test). A
// test that provokes one declares it, alive for as long as the line may come:
//
//     testing_support::ExpectErrorLog expectedError("cannot be read");
//
// Lines holding the fragment, logged while the declaration lives, are allowed;
// the declaration itself fails the test if no such line came. A table of cases
// where only some log the line passes whether this case does.
#include <cstddef>
#include <string>

namespace testing_support {

class ExpectErrorLog {
public:
    explicit ExpectErrorLog(std::string fragment, bool expected = true);
    ~ExpectErrorLog();
    ExpectErrorLog(const ExpectErrorLog&) = delete;
    ExpectErrorLog& operator=(const ExpectErrorLog&) = delete;

    // The error lines holding the fragment so far.
    size_t Count() const;

private:
    std::string _fragment;
    bool _expected;
    size_t _from;
};

}  // namespace testing_support
