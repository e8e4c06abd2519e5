package walk;

public interface IK extends K {
    void fromIK();
}
