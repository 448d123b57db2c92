/*
 * Default prices for shop content, looked up in KShopBundle by its ID.
 */
#include "shop/ShopContent.h"

#include "shop/KShopBundle.h"

double IShopContent::GetPackagePriceFloat() const { return KShopBundle::GetPackageFloatValueByID(ID()); }

std::string IShopContent::GetPackagePriceString() const { return KShopBundle::GetPackageValueByID(ID()); }
