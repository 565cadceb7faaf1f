/*
 * Holds the one table of dialog options as a function-local static, built on the first call and
 * shared by every caller, and derives from it the ordered lists that the main dialog uses to load,
 * save and pass options. DialogOptionsInOrder filters the table by one of its three order columns,
 * chosen through a pointer to member, and sorts by that column. So the order of each step lives
 * only in the table's numbers.
 */
#include "OptionTable.h"

#include "CDrevikerator.h"

#include <algorithm>

namespace {

using D = CDrevikerator;

}  // namespace

// The columns after the label are initial, defaults, then the load, save and pass places. Within
// each order column the nonzero numbers are all distinct, and they must stay so, because std::sort
// is not stable and tied entries would come out in no fixed order. attemptNonDual has a save place
// of 3 and a pass place of 1 but a load place of 0, so saving writes it and a run passes it, but
// loading skips it. The two rows with generator option -1 have 0 in all three columns.
const std::vector<DialogOption>& DialogOptions()
{
    // clang-format off
    static const std::vector<DialogOption> options = {
        // kind                        key                                  generator option                       control  label                                     initial defaults load save pass
        {DialogOption::ClashPrefix,  "clashPrefix",                       D::ClashPrefix,                       1014, "&Clash prefix:",                         false, false, 1,  1,  9},
        {DialogOption::OptionsCheck, "m_lcMemberNames",                   D::LowerCaseMemberNames,              1019, "&Lower-case member names",               false, true,  2,  2,  8},
        {DialogOption::OptionsCheck, "attemptNonDual",                    D::AttemptNonDual,                    1021, "Attempt &non-dual interfaces",           false, false, 0,  3,  1},
        {DialogOption::OptionsCheck, "generateDeprecatedConstructors",    D::GenerateDeprecatedConstructors,    1022, "Generate &deprecated constructors",      false, false, 3,  4,  3},
        {DialogOption::OptionsCheck, "retryOnReject",                     D::RetryOnReject,                     1023, "&Retry calls the server rejects",        false, false, 4,  5,  5},
        {DialogOption::OptionsCheck, "dispOnly",                          D::IDispatchOnly,                     1024, "IDispatch &only",                        false, false, 11, 7,  2},
        {DialogOption::OptionsCheck, "check1025",                         -1,                                   1025, "Reserved (A)",                           true,  true,  0,  0,  0},
        {DialogOption::OptionsCheck, "promptForTypelib",                  D::PromptForTypeLibraries,            1007, "&Prompt for type libraries",             false, false, 6,  8,  4},
        {DialogOption::OptionsCheck, "arraysAsObjects",                   D::ArraysAsObjects,                   1037, "&Arrays as objects",                     false, false, 7,  9,  7},
        {DialogOption::OptionsCheck, "dontRenameSame",                    D::DontRenameSameMethods,             1039, "Don't rename &same methods",             false, false, 8,  10, 10},
        {DialogOption::OptionsCheck, "noDispInterfaces",                  D::DontGenerateDisp,                  1040, "No dispatch &interfaces",                false, false, 9,  11, 11},
        {DialogOption::OptionsCheck, "implementConflictingInterfaces",    D::ImplementConflictingInterfaces,    1026, "Implement &conflicting interfaces",      false, false, 10, 12, 12},
        {DialogOption::OptionsCheck, "treatInStarAsIn",                   D::TreatInStarAsIn,                   1041, "&Treat [in] pointers as [in]",           false, false, 12, 13, 13},
        {DialogOption::OptionsCheck, "check1042",                         -1,                                   1042, "Reserved (B)",                           false, false, 0,  0,  0},
        {DialogOption::OptionsCheck, "makeSerializable",                  D::MakeSerializable,                  1043, "Make seriali&zable",                     true,  true,  13, 14, 14},
        {DialogOption::OptionsCheck, "reuseMethods",                      D::ReuseMethods,                      7001, "Re&use methods",                         false, false, 14, 15, 15},
        {DialogOption::OptionsCheck, "renameConflictingInterfaceMethods", D::RenameConflictingInterfaceMethods, 7021, "Rename conflicting interface &methods",  false, false, 15, 16, 16},
        {DialogOption::OptionsCheck, "genBeanInfo",                       D::GenBeanInfo,                       7022, "Generate &bean information",             false, false, 16, 17, 17},
        {DialogOption::OptionsCheck, "omitRestrictedMethods",             D::OmitRestrictedMethods,             7036, "Omit restricted m&ethods",               false, false, 17, 18, 18},
        {DialogOption::MainCheck,    "awtForOcxs",                        D::AwtForOcxs,                        7035, "",                                       false, false, 5,  6,  6},
    };
    // clang-format on
    return options;
}

// order is one of &DialogOption::loadOrder, saveOrder or passOrder. The pointers returned point
// into the static table, so they stay valid for the program's life. Example: with passOrder the
// result holds 18 entries, since the two Reserved rows have 0, and it begins attemptNonDual (1),
// dispOnly (2), generateDeprecatedConstructors (3), promptForTypelib (4).
std::vector<const DialogOption*> DialogOptionsInOrder(int DialogOption::*order)
{
    std::vector<const DialogOption*> chosen;
    for (const DialogOption& option : DialogOptions())
        if (option.*order > 0)
            chosen.push_back(&option);
    std::sort(chosen.begin(), chosen.end(),
              [order](const DialogOption* a, const DialogOption* b) { return a->*order < b->*order; });
    return chosen;
}
