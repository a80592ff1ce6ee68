#pragma once

// Forward declarations of the engine's types, for headers that only name them (pointers,
// references, parameters and Ref<T> fields, whose Ref.h is light). Sources include the headers of
// what they use; Engine.h, which includes them all, is for sources and tests only.

namespace engine {

class Behaviour;
class Camera;
class Component;
class GameObject;
class MonoBehaviour;
class Object;
class Prefab;
class Renderer;
class Routine;
class StaticEvent;
class Transform;
struct Color;
struct LayerMask;
struct Material;
struct Quaternion;
struct Ray;
struct Scene;
struct Shader;
struct Vector2;
struct Vector3;
template <class T>
class Ref;

}  // namespace engine
