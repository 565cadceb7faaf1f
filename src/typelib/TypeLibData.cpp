#include "TypeLibData.h"

#include <new>

namespace drevik::typelib {

TYPEDESC* LibData::NewTypeDesc(VARTYPE vt)
{
    TYPEDESC& desc = typeDescs.emplace_back();
    desc.lptdesc = nullptr;
    desc.vt = vt;
    return &desc;
}

ARRAYDESC* LibData::NewArrayDesc(USHORT cDims)
{
    const std::size_t extra = cDims > 1 ? (cDims - 1) * sizeof(SAFEARRAYBOUND) : 0;
    auto& block = arrayDescs.emplace_back(new unsigned char[sizeof(ARRAYDESC) + extra]());
    auto* desc = new (block.get()) ARRAYDESC{};
    desc->cDims = cDims;
    return desc;
}

VARIANT* LibData::NewValue()
{
    VARIANT& value = values.emplace_back();
    VariantInit(&value);
    value.llVal = 0;
    return &value;
}

PARAMDESCEX* LibData::NewDefault()
{
    PARAMDESCEX& desc = defaults.emplace_back();
    desc.cBytes = sizeof(PARAMDESCEX);
    VariantInit(&desc.varDefaultValue);
    desc.varDefaultValue.llVal = 0;
    return &desc;
}

LibData::~LibData()
{
    for (VARIANT& value : values) VariantClear(&value);
    for (PARAMDESCEX& desc : defaults) VariantClear(&desc.varDefaultValue);
}

void FinishType(TypeData& type)
{
    for (FuncData& func : type.funcs) {
        func.desc.lprgelemdescParam = func.params.empty() ? nullptr : func.params.data();
        func.desc.cParams = static_cast<short>(func.params.size());
        func.paramNames.resize(func.params.size());
    }
    type.attr.cFuncs = static_cast<WORD>(type.funcs.size());
    type.attr.cVars = static_cast<WORD>(type.vars.size());
    type.attr.cImplTypes = static_cast<WORD>(type.impls.size());
}

}  // namespace drevik::typelib
