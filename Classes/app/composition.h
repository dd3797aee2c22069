#pragma once
// The one place that names every scene and every shared panel: it registers how each is made with the scene
// router and the panel registry, so that the features, which never include one another, can open them.

namespace app {

/// Registers the logon and lobby scenes, the tables that exist, and the panels several features open.
/// Registering again replaces the earlier registrations.
void register_scenes_and_panels();

} // namespace app
