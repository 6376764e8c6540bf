// Loading and enumeration: what the model records of the projects open in
// the environment, and the events it reports them with.

#include "ModelHarness.h"

#include <gtest/gtest.h>

using model_test::Model;

namespace {

TEST(ModelLoadTest, Explore) {
    Model m(model_test::VbideFixtures(), "Shop.vbg");
    m.model.EnumProjects();
    for (auto& l : m.events.Take()) std::cout << l << "\n";
    for (int h = 1; h <= 3; ++h) {
        m.model.EnumComponentsEx(h == 3 ? 2 : 1, h == 3 ? 0 : 0);
    }
    for (auto& l : m.events.Take()) std::cout << l << "\n";
    for (int h = 1; h <= 10; ++h) {
        m.model.LoadComponent(h);
        m.model.EnumProcedures(h);
    }
    for (auto& l : m.events.Take()) std::cout << l << "\n";
}

} // namespace
