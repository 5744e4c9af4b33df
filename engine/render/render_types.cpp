/*
 * Tells the type registry which render types exist, under which text names, and which of their
 * members go by name. The order runs from the bottom up: enumerations, then value structs whose
 * fields use them, then components whose fields use the structs or whose base is Renderer. The
 * names are strings apart from the C++ identifiers, so renaming a member in C++ leaves its
 * registered name unchanged.
 */
#include "engine/render/render_types.hpp"

#include "engine/render/anim_params.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_drawer.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/tool_stubs.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine::render {

void registerRenderTypes(TypeRegistry& r) {
  // Each text is paired with its value here, so reordering the C++ enum does not shift the names;
  // a new enumerator needs an entry of its own.
  r.enumeration<CameraClear>("engine.render.CameraClear",
                             {{"Sky", CameraClear::Sky},
                              {"SolidColor", CameraClear::SolidColor},
                              {"DepthOnly", CameraClear::DepthOnly},
                              {"Nothing", CameraClear::Nothing}});
  r.enumeration<ShadowCasting>("engine.render.ShadowCasting",
                               {{"Off", ShadowCasting::Off},
                                {"On", ShadowCasting::On},
                                {"TwoSided", ShadowCasting::TwoSided},
                                {"ShadowsOnly", ShadowCasting::ShadowsOnly}});
  r.enumeration<MinMax::Mode>("engine.render.MinMaxMode", {{"Constant", MinMax::Mode::Constant},
                                                           {"TwoConstants", MinMax::Mode::TwoConstants}});
  // Has the same entries as MinMax::Mode but is a distinct C++ type, so it is registered under a
  // separate name.
  r.enumeration<MinMaxColor::Mode>("engine.render.MinMaxColorMode",
                                   {{"Constant", MinMaxColor::Mode::Constant},
                                    {"TwoConstants", MinMaxColor::Mode::TwoConstants}});
  r.enumeration<SimulationSpace>("engine.render.SimulationSpace",
                                 {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
  r.enumeration<ScalingMode>("engine.render.ScalingMode", {{"Hierarchy", ScalingMode::Hierarchy},
                                                           {"Local", ScalingMode::Local},
                                                           {"Shape", ScalingMode::Shape}});
  r.enumeration<EmitterShape>("engine.render.EmitterShape",
                              {{"Cone", EmitterShape::Cone}, {"Sphere", EmitterShape::Sphere}});

  // Fields bind to single members and bypass the constructors: a value built from 5 has mode
  // Constant with min and max also 5, so switching only the mode to TwoConstants yields 5..5 until
  // the bounds are set too.
  r.structure<MinMax>("engine.render.MinMax")
      .field("mode", &MinMax::mode)
      .field("constant", &MinMax::constant)
      .field("min", &MinMax::min)
      .field("max", &MinMax::max)
      .field("multiplier", &MinMax::multiplier);
  r.structure<MinMaxColor>("engine.render.MinMaxColor")
      .field("mode", &MinMaxColor::mode)
      .field("color", &MinMaxColor::color)
      .field("min", &MinMaxColor::min)
      .field("max", &MinMaxColor::max);
  // Holds raw values; emitBursts() applies the limits on use, raising an interval below 0.001 to
  // 0.001 and treating cycles of 0 or less as the repeat cap.
  r.structure<Burst>("engine.render.Burst")
      .field("time", &Burst::time)
      .field("count", &Burst::count)
      .field("cycles", &Burst::cycles)
      .field("interval", &Burst::interval);
  // Values are stored as given and limited on use: duration 0 simulates as 0.05 s, and
  // maxParticles -5 acts as 0. playOnAwake is read in onEnable(), so a change on an enabled
  // emitter counts from the next enable.
  r.structure<MainModule>("engine.render.MainModule")
      .field("duration", &MainModule::duration)
      .field("looping", &MainModule::looping)
      .field("startLifetime", &MainModule::startLifetime)
      .field("startSpeed", &MainModule::startSpeed)
      .field("startSize", &MainModule::startSize)
      .field("startColor", &MainModule::startColor)
      .field("gravityModifier", &MainModule::gravityModifier)
      .field("maxParticles", &MainModule::maxParticles)
      .field("simulationSpace", &MainModule::simulationSpace)
      .field("scaling", &MainModule::scaling)
      .field("simulationSpeed", &MainModule::simulationSpeed)
      .field("playOnAwake", &MainModule::playOnAwake);
  r.structure<EmissionModule>("engine.render.EmissionModule")
      .field("enabled", &EmissionModule::enabled)
      .field("rateOverTime", &EmissionModule::rateOverTime)
      .field("bursts", &EmissionModule::bursts);
  // With enabled false, spawn() ignores the other three fields: particles start at the emitter's
  // origin and head forward. It also clamps angle to 0..90 degrees.
  r.structure<ShapeModule>("engine.render.ShapeModule")
      .field("enabled", &ShapeModule::enabled)
      .field("shape", &ShapeModule::shape)
      .field("radius", &ShapeModule::radius)
      .field("angle", &ShapeModule::angle);
  r.structure<VelocityOverLifetimeModule>("engine.render.VelocityOverLifetimeModule")
      .field("enabled", &VelocityOverLifetimeModule::enabled)
      .field("speedModifier", &VelocityOverLifetimeModule::speedModifier);

  r.component<Camera>("engine.render.Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("viewport", &Camera::viewport)
      .field("depth", &Camera::depth)
      .field("clear", &Camera::clear)
      .field("background", &Camera::background)
      .field("cullingMask", &Camera::cullingMask)
      .field("targetSize", &Camera::targetSize);
  // Registered in its own right so the drawers below can name it as their base. sharedMaterial is
  // paired with a setter, unlike the plain member fields above it.
  r.component<Renderer>("engine.render.Renderer")
      .field("castShadows", &Renderer::castShadows)
      .field("receiveShadows", &Renderer::receiveShadows)
      .field("useLightProbes", &Renderer::useLightProbes)
      .field("useReflectionProbes", &Renderer::useReflectionProbes)
      .field("sortingOrder", &Renderer::sortingOrder)
      .field("sortingLayer", &Renderer::sortingLayer)
      .field("sharedMaterial", &Renderer::sharedMaterial, &Renderer::setSharedMaterial);
  r.component<MeshHolder>("engine.render.MeshHolder");
  // Lists no fields of its own, since its mesh comes from the MeshHolder on the same object.
  r.component<MeshDrawer>("engine.render.MeshDrawer").base<Renderer>();
  // mesh and bindPoses are not listed, so code that fills bones by name has to set them
  // separately, with one bind pose per bone.
  r.component<SkinnedMeshDrawer>("engine.render.SkinnedMeshDrawer")
      .base<Renderer>()
      .field("bones", &SkinnedMeshDrawer::bones);
  r.component<LineDrawer>("engine.render.LineDrawer")
      .base<Renderer>()
      .field("positions", &LineDrawer::positions)
      .field("startWidth", &LineDrawer::startWidth)
      .field("endWidth", &LineDrawer::endWidth)
      .field("startColor", &LineDrawer::startColor)
      .field("endColor", &LineDrawer::endColor)
      .field("useWorldSpace", &LineDrawer::useWorldSpace)
      .field("loop", &LineDrawer::loop);
  r.component<TrailDrawer>("engine.render.TrailDrawer")
      .base<Renderer>()
      .field("time", &TrailDrawer::time)
      .field("startWidth", &TrailDrawer::startWidth)
      .field("endWidth", &TrailDrawer::endWidth)
      .field("startColor", &TrailDrawer::startColor)
      .field("endColor", &TrailDrawer::endColor)
      .field("minVertexDistance", &TrailDrawer::minVertexDistance)
      .field("emitting", &TrailDrawer::emitting);
  // Derives from Component directly, hence no Renderer base. Only the settings are listed;
  // particles, random state and cycle time are private. Play resumes a paused emitter and does
  // nothing on one already running; Stop leaves live particles to age out.
  r.component<ParticleEmitter>("engine.render.ParticleEmitter")
      .field("main", &ParticleEmitter::main)
      .field("emission", &ParticleEmitter::emission)
      .field("shape", &ParticleEmitter::shape)
      .field("velocityOverLifetime", &ParticleEmitter::velocityOverLifetime)
      .message("Play", &ParticleEmitter::play)
      .message("Stop", &ParticleEmitter::stop);
  r.component<AnimParams>("engine.render.AnimParams").field("speed", &AnimParams::speed);
  r.component<TerrainField>("engine.render.TerrainField").field("size", &TerrainField::size);
  r.component<VideoPlayer>("engine.render.VideoPlayer")
      .field("url", &VideoPlayer::url)
      .field("audioTarget", &VideoPlayer::audioTarget)
      .field("enableAudioTrack", &VideoPlayer::enableAudioTrack)
      .field("looping", &VideoPlayer::looping)
      .field("playOnAwake", &VideoPlayer::playOnAwake);
}

}  // namespace engine::render
