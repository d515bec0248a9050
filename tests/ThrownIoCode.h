// The code of the I/O failure that the calling thread recorded, checked and
// cleared as CheckIoResult does; 0 when there was none.
#pragma once

#include "Exceptions.h"
#include "TextFile.h"

inline int ThrownIoCode()
{
    try {
        CheckIoResult();
    } catch (const EInOutError &error) {
        return error.ErrorCode();
    }
    return 0;
}
