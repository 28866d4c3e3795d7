namespace app {
void Placeholder() {}
}
