/*
 * Fills a crosspromo_install event from the caller's answer, moving both texts and copying the
 * flag.
 */
#include "analytics/EvCrosspromoInstall.h"

#include <utility>

namespace FHAnalytics {

EvCrosspromoInstall::EvCrosspromoInstall(std::string crosspromo_, bool install_clicked_, std::string group_id_)
    : SnowPlowFieldsEvent("crosspromo_install", "1-0-0", 0),
      crosspromo(std::move(crosspromo_)),
      install_clicked(install_clicked_),
      group_id(std::move(group_id_)) {}

}  // namespace FHAnalytics
