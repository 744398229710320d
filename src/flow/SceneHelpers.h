// Lookups by name that many play-scene steps share: sound objects and celebration effects.
// A name that isn't in the scene makes the step do nothing.
#pragma once
#include <string>

namespace mm {
class GameObject;
class AudioSource;
}  // namespace mm

namespace flow {

mm::AudioSource* soundSource(const std::string& name);
void playSound(const std::string& name);
void stopSound(const std::string& name);
void playParticle(const std::string& name);
// "1" followed by a draw from 1 to 5: one of the confetti objects "11" to "15".
void playRandomCelebration();
// "1" to "9": one of the reward sounds.
void playRandomRewardSound();
// The text of a label on `obj`, if it has one.
void setLabel(mm::GameObject* obj, const std::string& text);

}  // namespace flow
