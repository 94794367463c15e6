// Placeholder until the scripted console lands.
int main() { return 0; }
