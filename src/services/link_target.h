#pragma once
// LinkTarget: what link detection needs of an entry it may link to, its id and its title.

#include <QString>

namespace penwick {

// An entry as a possible link target; title is exactly as stored (not trimmed).
struct LinkTarget {
    QString id;
    QString title;

    friend bool operator==(const LinkTarget&, const LinkTarget&) = default;
};

} // namespace penwick
