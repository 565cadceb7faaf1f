// Window ids of the dialogs' controls and menu items; the same numbers name them in the
// dialogs' logic and in tests that find a control by id.
#pragma once

namespace drevik {

enum WembrelControlId : int {
    // Main window.
    kIdBrowseTypeLibrary = 3,
    kIdGenerate = 4,
    kIdHelp = 9,
    kIdTypeLibraryCombo = 1007,
    kIdPackage = 1008,
    kIdLog = 1011,
    kIdAbout = 1012,
    kIdOptions = 1020,
    kIdProgress = 7011,
    kIdTypeLibraryList = 7012,
    kIdBrowseOutputDirectory = 7013,
    kIdNewEntry = 7014,
    kIdRemoveEntry = 7015,
    kIdOutputDirectory = 7017,
    kIdClearEntry = 7024,
    kIdAwtForOcxs = 7035,
    kIdStatusProgress = 1,
    // Main window menu: the items 32771 to 32776 less 10000, as wxWidgets takes menu ids
    // below 32767 only.
    kIdMenuAbout = 22771,
    kIdMenuOptions = 22772,
    kIdMenuExit = 22773,
    kIdMenuLoadSettings = 22774,
    kIdMenuSaveSettings = 22775,
    kIdMenuAutoSave = 22776,
    // Options dialog (its check boxes take the ids of their options, see OptionsDialog.cpp).
    kIdClashPrefix = 1014,
    kIdDefaults = 7033,
    // Type-library prompt.
    kIdPromptFirstField = 1028,
    kIdPromptSecondField = 1027,
};

}  // namespace drevik
