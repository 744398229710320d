/*
 * reset() assigns over the one static object, so references from Instance() stay valid.
 */
#include "flow/GameManager.h"

GameManager& GameManager::Instance() {
    static GameManager manager;
    instance = &manager;
    return *instance;
}

void GameManager::reset() {
    Instance() = GameManager();
    Ads_Intialize = true;
}
