// The program of a layer linked alone (cmake/LayerCheck.cmake): every object of the layer is
// linked in whole, over the layers below it only, so a call to a layer above is an undefined
// reference here. It is never run.
int main() {
    return 0;
}
