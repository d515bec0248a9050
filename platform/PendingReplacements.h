// The files written beside the ones they replace, from their opening until
// they are closed into place or abandoned, by the handle of the file
// written. Each system's calls keep one, with what their replacement needs
// (the names, the replaced file held open).
#pragma once

#include <map>
#include <mutex>
#include <utility>

template<typename Handle, typename Replacement> class PendingReplacements
{
public:
    void Add(Handle written, Replacement replacement)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        pending_.insert_or_assign(written, std::move(replacement));
    }

    // Takes the replacement of the file written, if it is one.
    bool Take(Handle written, Replacement &replacement)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = pending_.find(written);
        if (found == pending_.end())
            return false;
        replacement = std::move(found->second);
        pending_.erase(found);
        return true;
    }

private:
    std::mutex mutex_;
    std::map<Handle, Replacement> pending_;
};
