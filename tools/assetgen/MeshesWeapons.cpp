// The weapons' small parts: the spent shotgun shell a shot throws out.
#include <glm/gtc/matrix_transform.hpp>

#include "Recipes.h"

namespace ag {

MeshRecipes weaponMeshes() {
    return {
        // A 7 cm hull and its brass head, lying along +Z.
        {"shell_casing",
         [] {
             Mesh m = cylinder(0.0105f, 0.07f, 10);
             m.add(cylinder(0.012f, 0.012f, 10));
             Mesh lying;
             lying.add(m, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
             return lying;
         }},
    };
}

}  // namespace ag
