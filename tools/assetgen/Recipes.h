#pragma once
// Every generated asset as a name and the function that makes it. Each file
// of recipes contributes one list; main.cpp runs them all.
#include <functional>
#include <string>
#include <vector>

#include "Image.h"
#include "MeshBuilder.h"
#include "Synth.h"

namespace ag {

template <class T>
struct Recipe {
    std::string name;
    std::function<T()> make;
};
using TextureRecipes = std::vector<Recipe<Image>>;
using MeshRecipes = std::vector<Recipe<Mesh>>;
using SoundRecipes = std::vector<Recipe<Sound>>;

TextureRecipes woodTextures();
TextureRecipes wallTextures();
TextureRecipes stoneTextures();
TextureRecipes groundTextures();
TextureRecipes uiTextures();
TextureRecipes overlayTextures();
TextureRecipes holidayTextures();

MeshRecipes basicMeshes();
MeshRecipes furnitureMeshes();
MeshRecipes roomMeshes();
MeshRecipes fixtureMeshes();
MeshRecipes itemMeshes();
MeshRecipes itemMeshes2();
MeshRecipes characterMeshes();
MeshRecipes creatureMeshes();
MeshRecipes cutSceneMeshes();
MeshRecipes looksMeshes();
MeshRecipes propMeshes();
MeshRecipes dangerMeshes();

SoundRecipes footstepSounds();
SoundRecipes householdSounds();
SoundRecipes voiceSounds();
SoundRecipes effectSounds();
SoundRecipes ambienceSounds();
SoundRecipes musicSounds();
SoundRecipes gameOverSounds();
SoundRecipes propSounds();
SoundRecipes dangerSounds();

}  // namespace ag
