// MINIMAL FORM, replaced by the asset-archive module.
#include "base/asset_manager.h"

AssetManager* AssetManager::Instance() {
  static AssetManager* manager = new AssetManager;
  return manager;
}

bool AssetManager::Contains(const std::string&) {
  return false;
}

bool LoadArchive(const std::string&, AssetManager*) {
  return false;
}
