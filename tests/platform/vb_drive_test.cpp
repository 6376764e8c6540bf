/*
 * ChDrive accepts C in either case, a path starting with "C:", and the empty string. Any other
 * letter or a digit raises error 68 with the description "Device unavailable", and so does " C",
 * since a leading space is not trimmed.
 */
#include "platform/vb/Drive.h"

#include <gtest/gtest.h>

namespace {

TEST(ChDrive, DriveCIsTheOneThereIsAnyOtherIsUnavailable) {
    const struct {
        const char* drive;
        int error; // 0: accepted
    } cases[] = {
        {"C", 0},  {"c", 0},   {"C:\\Windows", 0}, {"", 0},    {"A", 68},
        {"q", 68}, {"D:", 68}, {"1", 68},          {" C", 68},
    };
    for (const auto& c : cases) {
        try {
            vb::ChDrive(c.drive);
            EXPECT_EQ(c.error, 0) << '"' << c.drive << '"';
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), c.error) << '"' << c.drive << '"';
            EXPECT_EQ(e.err().Description, "Device unavailable");
        }
    }
}

} // namespace
