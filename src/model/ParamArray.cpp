/*
 * Switches ParamArray's storage by capacity: at 1 the single pointer sits in m_pOne, and from 2
 * the union holds m_pMany, an owned heap block. Add doubles the capacity when full, and removals
 * call Shrink to go back in place. Only the block is freed, never the CParameter objects.
 */
#include "ParamArray.h"

#include <algorithm>
#include <stdexcept>

ParamArray::~ParamArray()
{
    if (!InPlace())
        delete[] m_pMany;
}

void ParamArray::OutOfRange()
{
    throw std::out_of_range("parameter position");
}

void ParamArray::Reserve(int size)
{
    if (size <= m_nCapacity)
        return;
    auto* block = new CParameter*[static_cast<unsigned>(size)];
    // Copied before m_pMany is assigned, since that write overwrites m_pOne in the union.
    std::copy(Items(), Items() + m_nCount, block);
    if (!InPlace())
        delete[] m_pMany;
    m_pMany = block;
    m_nCapacity = size;
}

void ParamArray::Shrink()
{
    if (InPlace() || m_nCount > 1)
        return;
    CParameter** block = m_pMany;
    m_pOne = m_nCount == 1 ? block[0] : nullptr;
    m_nCapacity = 1;
    delete[] block;
}

void ParamArray::SetSize(int size)
{
    size = std::max(size, 0);
    Reserve(size);
    std::fill(Items() + std::min(size, m_nCount), Items() + size, nullptr);
    m_nCount = size;
    Shrink();
}

int ParamArray::Add(CParameter* param)
{
    if (m_nCount == m_nCapacity)
        Reserve(m_nCapacity * 2);
    Items()[m_nCount] = param;
    return m_nCount++;
}

void ParamArray::RemoveAt(int index)
{
    CParameter** items = Items() + Checked(index);
    std::copy(items + 1, Items() + m_nCount, items);
    --m_nCount;
    Shrink();
}

void ParamArray::RemoveAll()
{
    m_nCount = 0;
    Shrink();
    // Needed when already in place, where Shrink returns early and the old pointer would otherwise
    // stay.
    m_pOne = nullptr;
}
