#pragma once
// The module files of the development environment's fixture group
// "Shop.vbg" (tests/vbide/fixtures), by their paths below it: the files a
// test of the whole group compares after saving.

namespace testing_support {

inline const char* const kShopModuleFiles[] = {
    "frmMain.frm",
    "modUtil.bas",
    "CItem.cls",
    "ucGauge.ctl",
    "ShopLib/CPrivate.cls",
    "ShopLib/CNotCreatable.cls",
    "ShopLib/CSingle.cls",
    "ShopLib/CGlobalSingle.cls",
    "ShopLib/CMulti.cls",
    "ShopLib/CGlobalMulti.cls",
};

} // namespace testing_support
