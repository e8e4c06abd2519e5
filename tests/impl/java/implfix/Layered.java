package implfix;

// Methods inherited along two paths from one superinterface: LayerMid gives a() a body and makes
// b() abstract again; c() stays abstract; LayerTop is reached twice.
public interface Layered extends LayerMid, LayerSide {
    int d();
}

interface LayerTop {
    String a();

    default String b() {
        return "top b";
    }

    String c();
}

interface LayerMid extends LayerTop {
    @Override
    default String a() {
        return "mid a";
    }

    @Override
    String b();
}

interface LayerSide extends LayerTop {
}
