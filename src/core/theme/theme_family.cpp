/*
 * Stores a family's schemes by variant and insists on a dark scheme, which scheme() uses as the
 * fallback for any variant the family lacks.
 */
#include "core/theme/theme_family.h"

#include <stdexcept>
#include <utility>

namespace penwick {

ThemeFamily::ThemeFamily(QString id, QString name, std::map<ThemeVariant, ThemeScheme> schemes)
    : id_(std::move(id)), name_(std::move(name)), schemes_(std::move(schemes))
{
    // Checking here means the at(ThemeVariant::dark) call in scheme() never throws.
    if (!schemes_.contains(ThemeVariant::dark))
        throw std::invalid_argument("theme family " + id_.toStdString() + " has no dark scheme");
}

const ThemeScheme& ThemeFamily::scheme(ThemeVariant variant) const
{
    const auto found = schemes_.find(variant);
    return found != schemes_.end() ? found->second : schemes_.at(ThemeVariant::dark);
}

} // namespace penwick
