#pragma once

#include "platform/base/json.h"
#include "tools/art/recipe.h"
#include "tools/sample_art/scenery.h"

namespace vyr::art {

/// The sources of the kit that all the sample's scenes are built from.
inline constexpr char kKitFolder[] = "assetbundle/android/components/country/";

/// The file of one mesh.
Bytes MeshFile(const MeshBuilder& mesh);

/// Lays a scene out, and keeps its walk mask and its light maps in step with what stands in it. Places are X and Z.
/// The land is level from 0 to `kSide`, and rises into wooded hills around that.
class MapMaker {
public:
    static constexpr float kSide = 48;

    /// Light colours count double, so a middle gray leaves things as they are painted.
    struct Weather {
        Color sunlight;
        Color shade;
        Color sky;
    };

    MapMaker(std::string id, Weather weather);

    /// A tree, a rock or the like, which blocks `radius` around it and casts the shadow of something `height` tall.
    void Prop(const std::string& model, Vector2 at, float radius, float height, float scale = 1);
    /// Its door faces -Z when it is not turned.
    void House(Vector2 at, float angle);
    /// Along an axis.
    void Wall(Vector2 from, Vector2 to, float height = 2.4f);
    /// Paving that is walked on, as a mesh in the world's space.
    void Pave(MeshBuilder mesh, bool takes_shadows = true);
    /// A streamed effect, and the light that it sheds.
    void Effect(const std::string& name, Vector3 at, Color light, float reach);
    /// An entry of the map's "placed".
    void Place(Json entry) { mMap["placed"].push_back(std::move(entry)); }
    /// Gives each cell whose middle lies in the area a character of the mask's drawing.
    void Mark(Rect area, char zone);
    /// Trees of these models around the level land.
    void Forest(const std::vector<std::string>& models);

    /// A camera path through these points, at each of which the camera is turned by the matching angles.
    void Flight(const std::string& name, const std::vector<std::pair<Vector3, Vector3>>& poses);

    void Write(Content& content);

private:
    struct Glow {
        Vector2 at;
        float reach;
        Color color;
    };

    void Stand(const std::string& group, const std::string& model, Vector2 at, float angle, Vector3 scale);
    /// A mesh that only this scene has.
    void AddGround(const std::string& material, const MeshBuilder& mesh, bool takes_shadows);
    void MarkWhere(char zone, const std::function<bool(Vector2)>& is_inside);
    /// The shadow of something upright over a line of the ground.
    void Shadow(Vector2 from, Vector2 to, float width, float height);

    const std::string mId;
    const Weather mWeather;
    Json mMap;
    /// The children of each group of models.
    Json mGroups;
    Json mFlights = Json::array();
    Content::FileList mMeshes;
    /// A line for each half unit of Z, from 0 upwards.
    std::vector<std::string> mMask;
    /// The ground's light map, and that of all that stands on it, which has no shadows.
    Canvas mGroundLight, mOpenLight;
    std::vector<Glow> mGlows;
};

}  // namespace vyr::art
