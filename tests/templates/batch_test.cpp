/*
 * Checks CTemplate's batch counts through the lines it reports. BatchStart sets both counts to
 * zero. Each BatchItem counts one procedure and reports "Processing module.name". Each BatchError
 * counts one failure, even with no item open. BatchSummary reports both counts and keeps them. So
 * the summaries read 0/0, 2/1 and 2/2, and then 1/1 after the second BatchStart.
 */
#include "templates/CTemplate.h"

#include <gtest/gtest.h>

namespace {

TEST(TemplateBatch, ItemsFailuresAndSummary) {
    CTemplate oTemplate;
    std::vector<std::string> lines;
    oTemplate.ReportError.Connect([&](const vb::String& s) { lines.push_back(s); });

    oTemplate.BatchStart();
    oTemplate.BatchSummary();
    oTemplate.BatchItem("Module1", "Form_Load");
    oTemplate.BatchItem("Module1", "(declarations)");
    oTemplate.BatchError();
    oTemplate.BatchSummary();
    oTemplate.BatchError(); // counted also outside an item
    oTemplate.BatchSummary();
    oTemplate.BatchStart();
    oTemplate.BatchItem("M", "P");
    oTemplate.BatchError();
    oTemplate.BatchSummary();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "0 Procedures Processed - No Failures\r\n",
                         "Processing Module1.Form_Load",
                         "Processing Module1.(declarations)",
                         "2 Procedures Processed - 1 Failures\r\n",
                         "2 Procedures Processed - 2 Failures\r\n",
                         "Processing M.P",
                         "1 Procedures Processed - 1 Failures\r\n",
                     }));
}

} // namespace
