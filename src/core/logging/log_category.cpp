/*
 * Defines the category; below-warning messages stay off unless logging rules enable them.
 */
#include "core/logging/log_category.h"

namespace penwick {

Q_LOGGING_CATEGORY(lcPenwick, "penwick", QtWarningMsg)

} // namespace penwick
