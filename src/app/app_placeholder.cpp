// Keeps the app library non-empty while screens are being added.
namespace app_placeholder { int unused = 0; }
