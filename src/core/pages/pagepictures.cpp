/*
 * Holds the Base64 text of four small PNG pictures in static arrays and hands each out as a
 * Latin-1 view over its array, with no copy and no allocation. Because the arrays are static, the
 * views stay valid for the whole run. The tree page puts DataUriPrefix before the arrow texts and
 * uses the result as an image address inside the page, so the pictures travel with the page rather
 * than as files beside it.
 */
#include "core/pages/pagepictures.h"

namespace Gorvane::PagePictures {

// Drawn for the program with QPainter and saved as PNG; the Base64 text of each file follows.

namespace {

// Base64 text of the left-pointing arrowhead. The compiler joins the adjacent string literals into
// one null-terminated array, so sizeof counts every character plus that final null.
const char LeftArrow[] =
    "iVBORw0KGgoAAAANSUhEUgAAAA8AAAAUCAYAAABSx2cSAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAA5UlEQVQ4jaXUPUpDQRTF"
    "8d9EwUqIoKVYy6usAmIv6A7UNZgtmC2YJoVW4hL8WIBoaRVcgKWlWIlci0d4PpP43sQz3R3+95x7YYZ/KGUTIeEY3U4muIU7"
    "XGG9HRyWhD7G2J+Ul1uABS7R+3013zmsCAM8zwLnO4ddXGD7r1B157AqDPHQBNadwwFG2GyCKuewIVzjJgcs4YnvAupI3iQn"
    "OMTrIs4ktygwbJukvu3kXXKKPbzkwVWTR+xggM82KWYrFMKTmDpnzQ8jGSvH6OOjOfZ0gy/JuXKh91U5V+VncIS1bPanvgGI"
    "fDXVdtiP+QAAAABJRU5ErkJggg==";

// Base64 text of the right-pointing arrowhead. The tree page draws it on a line whose child box is
// not to the left of its parent's box.
const char RightArrow[] =
    "iVBORw0KGgoAAAANSUhEUgAAAA8AAAAUCAYAAABSx2cSAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAAzUlEQVQ4ja3UMU4CQRgG"
    "0LfGUFFqywGwoiThApxBO00gIXIFuIJcgXgF8AAm2lnJATgDlYU/xTIhbMyyo37lzLz5ZqYY/pQwEe5+Qy9wjaWwEjq5OGWI"
    "T2EqTsYbYWjjCa9CNxen9PEhzIVWLoYWZodN+rk4pau8xkJo5+K07lH5oMNcnNLBSngWrnJxSsBlJtpipPBC82N/Y4GbBJs2"
    "b3Cv8F6dqGv+why9n2Bd8xseFDZ1R6o27zDF4BysNq8xVtieQ8eUn8Ftc/BP2QP2xC9vdW2moQAAAABJRU5ErkJggg==";

// Base64 text of the book's paper tile. It is kept as text rather than decoded here, because a
// page embeds it as it stands.
const char PaperTile[] =
    "iVBORw0KGgoAAAANSUhEUgAAABEAAAARCAIAAAC0D9CtAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAAWElEQVQokWP89uoSA4mA"
    "iVQNROn58/snyXpYWNlJ1oPFlB/fPpGsh4OLj1Q9tAk3fHoww5SwHswwRQN///xG10MQMLOwkqwH4aJfP7+RrIeNnYtUPfSK"
    "HwBvwBHcT9xPWwAAAABJRU5ErkJggg==";

// Base64 text of the frame ornament, the longest of the four. Like the others it is one contiguous
// array, so a single view covers all of it.
const char FrameOrnament[] =
    "iVBORw0KGgoAAAANSUhEUgAAAEAAAABACAYAAACqaXHeAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAGoElEQVR4nO3bTaxV1RUH"
    "8N++iNiUIiBOIATQOClhAE6wQYUgg04UhZI0MgCrVJuKgyr148E990EVdSQQE8Uig5IahSpt4gQMD0qsTVoYEDppQAjBiXwJ"
    "JnyVuzvY99Hn6eXxzrn38Xzh/ZM7uPvstfZaa6+99sfamyaoMrnK5GbfBiN60yc0q4yuxt/ZNY70l2A3AtfTJzSrHJgEkaPN"
    "iAYL+qJPuFblbgxWI/RVn5CvPHryRA/97rdg5yuvO3Pk2A0Uu/1opk9PI4S8pRZu2eCueQ+Awzv22Pr4rwdI9PbgWvp0G6Ey"
    "gLJ9L9CnITDY4kARfYaCYJ4o8OW1Kg82NDNCZErTabAbGfFalQcj8p2a5XS+pTfivPIZuzC7bdL1D7oy5nT/qXEk66VyrwZo"
    "gtlZc695C8/icIVfrGJ3Qb59QicP1tmEKVif8VwTWWK+rDe0ZRrMeC7yk8iFOl1VlrSDb0/UWFqnK3K+wn1ZE+XLoG3rgBpf"
    "YEZkW2BjlYfayHte5F1sxYxV/L1dvIsOgf9DlduwBg/jDD7BmMBHVSbVONsK/7XcfoEPsSeyH3urjA5sH0vHci62wr8lD1jH"
    "CPwj8JvAPYFpgdWR2zEKT7bCHy4mHqMitwdWN9q4J/L8Sf7ZkKE0ChsgSwEPnGJNYCo+DMkDPoh8HJiBw9oQCyJLAocaPD/B"
    "B4GHQ2pz6mlWN5OtrygzBJ6t8scaX0QeCQj8ocpfpJ+MHZgZuFSC/3cQmBAZjs8yFnSX1xBZhPlY0cl99TQTFUKZIfAl3qty"
    "qzTmL0Qeywm9FyNRL8E/jysY2eB5FXUWRM5HTq9jRJ33JK8rhMIGqPBEYGpgi+SSt0Z+lBPuTtQjHxXln0dIkb8eGZf7NDIw"
    "IrL9ZJLlx3iiKP/CQ2AVu6ssDWwMjI3sDzyWsSOwt86dgV9Gzg3ntaL886jw6hV+Hni6SqjwdWQW5kb2BebigcjSGnuygvxL"
    "TYM1Ntc4HlMgGoVDmBnT3F8PnKswp4NjVcY3aL4q0kY3XQfHOplzhV2BZ2Ly2m+lwDgdZyM/rbGzjC6lp8EqOyKTIi9EzksB"
    "70SFd4YxbRX7M14LHA8czwp4Q55uFfuHMy3yDk7gUmP8vxDTWqOU8lxnN5jlvmfEfNm1UGV84HjPssiE63lCWbreZMx60emm"
    "PxLrNwM0emxtj6K1fenFsnRl0a8ekPFSTAuZCRkv9TddGbS8GboeyvZef/Z6TwzFgIEWYKAxZICBFmCgMWSAgRZgoDFkgP5u"
    "oMr47p3djaAriv5eCbZlN9hf8tGPBmj03os9il7sS4+WpSuLmz4GtLQXqDKqwlORJZEJIR1gbr2FVzs4lqVdXXdv9nk32Ixu"
    "DRPrvBxZiGExDZHNdTa2knwp7QE15gWORt4IjAjp6Hocll3mQCfTszbtBjuZfpkDdZZFxkWGNw5E3wgcrTGvrB5lzwSXRt6N"
    "/LWSsjYz8Flgb2Rc4OnIrjVM66DUNbNub1nDxMvpPPCHeDtwIjIr/u9Q9JvIpzWWVXm/aDuFDdAjRb0V+2PKzHyc9UhaVAmR"
    "Z6Re/1XRNnriP7wc0rH721mPxEeWkrDzIysDpyKbOjlcNBFReAjU2RQ5GHlcyspckhuDFb4OVCI/K8q/CRaiEtJh6FVEzkUu"
    "Bh4Zy2L8q87vizIvEwOm4MlaUnw0bgv8KSfcLOnouuVZJjIM3zZ4XkUlecAPImOWc7GSkqh3FeVfJgasb9wFENiO5yOLa1K6"
    "SkqJzcWhxnF5S2gsiEZE5mZsiynnsC2yOKKSslNW8beM9VhehH+Z7PDVmxlj6YgcxKLIn7Eo8Ghkn9Qbm4vyzyOwOXJ3SDzn"
    "92wLB8ewsplsfUVLLrqci3dwb+DNyL8DByIrKykmnJUSli2hzkYp+/NNI+AdCKmtN+/g3lYvSLR8KNoQYAVWrGPESbZE7m+k"
    "q1q6HQI1ztZSr3/aiPb3Z21Iu3ejbUvhKjNPpXl5QeSpVtJVTXjvCCyTZoR9VWa2i3e7bom9Ffhcuq7yYK0NYz+PKu9XmB3S"
    "rPN5VuI2SDMUHQJdWe/38O7G7qy0OL0jt8hZnjWP+F1FePaaHI03wVXZSr5yjr6rSdmgQfW7D6Z6ll1FpbfKId2yHpRG6NYn"
    "5K7Ly+lTyVcePXmihVs2WLhlg9GTJw5KIxTRZ+jN0ADK9r3AsN2cmZ02FI8GRn+174Axkyc6ffiona+87sKZlhdzA4pm+sSh"
    "N0O9vBlysz6dzRM1/g5a5btRSp/qTfR8/r/GoqPYmIxsFQAAAABJRU5ErkJggg==";

} // namespace

// Each accessor subtracts one from sizeof to leave out the terminating null. The view's length is
// then exactly the Base64 text, and appending it to the data URI prefix adds no stray character.
QLatin1StringView leftArrowPng()
{
    return QLatin1StringView(LeftArrow, sizeof(LeftArrow) - 1);
}

QLatin1StringView rightArrowPng()
{
    return QLatin1StringView(RightArrow, sizeof(RightArrow) - 1);
}

QLatin1StringView paperTilePng()
{
    return QLatin1StringView(PaperTile, sizeof(PaperTile) - 1);
}

QLatin1StringView frameOrnamentPng()
{
    return QLatin1StringView(FrameOrnament, sizeof(FrameOrnament) - 1);
}

} // namespace Gorvane::PagePictures
