/*
 * Keeps the one installed dialog factory in a function-local static: SetAutomationDialogFactory
 * replaces it and GetAutomationDialogFactory returns it by reference.
 */
#include "CAutomationDialog.h"

namespace {

CAutomationDialogFactory& Factory()
{
    static CAutomationDialogFactory factory;
    return factory;
}

}  // namespace

void SetAutomationDialogFactory(CAutomationDialogFactory factory)
{
    Factory() = std::move(factory);
}

const CAutomationDialogFactory& GetAutomationDialogFactory()
{
    return Factory();
}
